* Listing controls, COPY files with their tags, and the error letters
* that directives raise.
       IDT  'LISTCTL'
       TITL 'LISTING CONTROLS'
       DEF  FIRST,SECOND
       REF  OUTSID
SIZE   EQU  16
HALF   EQU  SIZE/2
FIRST  DATA 1,2,3,4,5         continuation rows
       BYTE 1,2,3,4,5,6
       TEXT 'CONTINUED TEXT'
       DUN
SECOND DATA 1,2,3,4,5         only the first row
       TUN
       TEXT 'SHORTENED TEXT'
       BUN
       BYTE 1,2,3,4,5,6
       COPY LEVEL1.ASM
       REF  FIRST             a definition cannot be a reference: X
       DXOP ,5                no name: D
       ASMEND                 no conditional open: C
       COPY MISSING.ASM       no such file: F
       UNL
* not listed
       MOV  R1,R2             not listed either
       MOV  R1,R17            an error is listed even now
       LIST
       DATA OUTSID,OUTSID
       PAGE
COUNT  SET  1
COUNT  SET  COUNT+1
       DATA COUNT
       ASMIF 1                left open: nesting error at the end
       END  FIRST
