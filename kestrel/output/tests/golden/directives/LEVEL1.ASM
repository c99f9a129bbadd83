* first level COPY file
L1     DATA HALF
       COPY LEVEL2.ASM
       B    @UNKNWN           undefined in a COPY file
L1END  RT
