* second level COPY file
L2     DATA L1
       LI   R1,BADREG         undefined: U
