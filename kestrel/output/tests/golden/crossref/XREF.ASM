* Cross-reference listing, local symbols in the object and the K tag
MAIN   LWPI WORKSP
       LI   R1,10
LOOP   MOV  @BUFFER(R1),R2
       DEC  R1
       JNE  LOOP
       BL   @HELPER
       B    @MAIN
HELPER MOV  @BUFFER,R3
       C    R3,@LIMIT
       JLT  DONE
       INC  R3
DONE   RT
BUFFER MOV  R0,R0
LIMIT  MOV  R0,R0
WORKSP MOV  R0,R0
UNUSED MOV  R0,R0
