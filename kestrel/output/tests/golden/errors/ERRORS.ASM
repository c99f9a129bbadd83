* Error letters raised by the scanner, the expressions and the encoder,
* each line followed by the pointer to the error line before it.
START  MOV  R1,R2
START  CLR  R3            second definition: M on both lines
       FOO  R1            unknown operation: O
       MOV  R1 R2         missing comma: S
       MOV  *R1,@5(R0)    index register 0: S
       LI   R1,(5)        bad term: G
       B    @NOPE         undefined symbol: U
       B    @TOOLONGNAME  name too long: L, G and S
       JMP  $+300         jump too far: R
       SBO  200           CRU displacement too far: R
       SLA  R1,START      relocatable shift count: T
       JMP  >1000         relocatable jump to an absolute target: T
       MOV  R1,R2         no error
       RT
