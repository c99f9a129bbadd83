* The compressed object form: raw words, no checksums
ENTRY  LWPI WS
       LI   R1,>0A46      a line feed and an "F" inside a word
       MOV  @TABLE(R1),R2
       BL   @ENTRY
       JMP  ENTRY
TABLE  MOV  R0,R0
WS     RTWP
