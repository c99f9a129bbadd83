* Every instruction format, repeated in blocks, long enough for three pages
BLK1   LWPI WSP1
       LIMI 2
       LI   R0,>1234
       AI   R1,-1
       ANDI R2,>00FF
       ORI  R3,BLK1
       CI   R4,10
       MOV  R1,R2
       MOV  *R3,@TAB1
       MOV  @TAB1(R4),@TAB1+2(R5)
       MOVB *R6+,R7
       A    @>8300,R8
       SOC  R9,*R10+
       SZCB @TAB1,R11
       COC  R1,R2
       XOR  @TAB1,R3
       MPY  R4,R5
       DIV  *R6,R7
       LDCR @TAB1,8
       STCR R5,0
       SLA  R1,4
       SRC  R2,0
       SBO  5
       SBZ  -3
       TB   127
       JEQ  BLK1
       JNE  $+4
       JMP  $
       BL   @SUB1
       BLWP @VEC1
       CLR  *R1
       SETO R2
       INC  @TAB1(R3)
       DECT R4
       SWPB R5
       X    R6
       STST R7
       STWP R8
       LST  R9
       LWP  R10
       DIVS R11
       MPYS *R12
       IDLE
       RSET
       CKON
       CKOF
       LREX
       RTWP
SUB1   NOP
       SPIN
       RT
TAB1   MOV  R0,R0
       MOV  R0,R0
VEC1   MOV  R0,R0
WSP1   MOV  R0,R0
BLK2   LWPI WSP2
       LIMI 2
       LI   R0,>1234
       AI   R1,-1
       ANDI R2,>00FF
       ORI  R3,BLK2
       CI   R4,10
       MOV  R1,R2
       MOV  *R3,@TAB2
       MOV  @TAB2(R4),@TAB2+2(R5)
       MOVB *R6+,R7
       A    @>8300,R8
       SOC  R9,*R10+
       SZCB @TAB2,R11
       COC  R1,R2
       XOR  @TAB2,R3
       MPY  R4,R5
       DIV  *R6,R7
       LDCR @TAB2,8
       STCR R5,0
       SLA  R1,4
       SRC  R2,0
       SBO  5
       SBZ  -3
       TB   127
       JEQ  BLK2
       JNE  $+4
       JMP  $
       BL   @SUB2
       BLWP @VEC2
       CLR  *R1
       SETO R2
       INC  @TAB2(R3)
       DECT R4
       SWPB R5
       X    R6
       STST R7
       STWP R8
       LST  R9
       LWP  R10
       DIVS R11
       MPYS *R12
       IDLE
       RSET
       CKON
       CKOF
       LREX
       RTWP
SUB2   NOP
       SPIN
       RT
TAB2   MOV  R0,R0
       MOV  R0,R0
VEC2   MOV  R0,R0
WSP2   MOV  R0,R0
BLK3   LWPI WSP3
       LIMI 2
       LI   R0,>1234
       AI   R1,-1
       ANDI R2,>00FF
       ORI  R3,BLK3
       CI   R4,10
       MOV  R1,R2
       MOV  *R3,@TAB3
       MOV  @TAB3(R4),@TAB3+2(R5)
       MOVB *R6+,R7
       A    @>8300,R8
       SOC  R9,*R10+
       SZCB @TAB3,R11
       COC  R1,R2
       XOR  @TAB3,R3
       MPY  R4,R5
       DIV  *R6,R7
       LDCR @TAB3,8
       STCR R5,0
       SLA  R1,4
       SRC  R2,0
       SBO  5
       SBZ  -3
       TB   127
       JEQ  BLK3
       JNE  $+4
       JMP  $
       BL   @SUB3
       BLWP @VEC3
       CLR  *R1
       SETO R2
       INC  @TAB3(R3)
       DECT R4
       SWPB R5
       X    R6
       STST R7
       STWP R8
       LST  R9
       LWP  R10
       DIVS R11
       MPYS *R12
       IDLE
       RSET
       CKON
       CKOF
       LREX
       RTWP
SUB3   NOP
       SPIN
       RT
TAB3   MOV  R0,R0
       MOV  R0,R0
VEC3   MOV  R0,R0
WSP3   MOV  R0,R0
