       DATA >1234
       END
