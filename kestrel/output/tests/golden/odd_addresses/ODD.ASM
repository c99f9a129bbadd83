* Load addresses at odd locations and bytes carried between lines
       BSS  1
       BYTE 5                 load address A0000 and the word >0005
       BYTE 6
       BYTE 7,8,9
       AORG >0101
ABS    BYTE >AA               load address 90100, word >00AA
       DATA >1234
       RORG
       TEXT 'XY'
       BSS  2
       BYTE 1
MOVE   MOV  R1,R2             a zero byte first; MOVE is even
       BYTE 2
       EVEN                   a zero byte
       END
