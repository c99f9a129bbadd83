* Far jumps with option J: out-of-range jumps become branch sequences
BACK   CLR  R1
       JMP  AHEAD             forward, 300 bytes on: B @AHEAD
       JNE  AHEAD             JEQ over the branch
       JLT  AHEAD             JGT and JEQ over the branch
       JNO  AHEAD             JNO to the branch, JMP over it
       JEQ  NEAR              in range: a plain jump
NEAR   INC  R1
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
       MOV  @>1000,@>2000
AHEAD  DEC  R1
       JH   BACK              backward and too far: found in pass 1
       JMP  >0100             absolute target: T, a plain jump
       END
