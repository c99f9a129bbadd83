* MONITOR: a tiny TMS 9900 serial monitor that echoes characters and
* prints a greeting. Shipped as the example source of kestrel.
        IDT  'MONITOR'
        DEF  START
CRU     EQU  >0080          serial port CRU base
CR      EQU  13
LF      EQU  10
WSP     BSS  32             workspace
START   LWPI WSP
        LI   R12,CRU
        LI   R1,GREET
        BL   @PRINT
LOOP    BL   @GETC
        MOVB R0,R1
        BL   @PUTC
        CB   R0,@CRCHR
        JNE  LOOP
        LI   R1,CRLF
        BL   @PRINT
        JMP  LOOP
* PRINT: writes the NUL-terminated text at R1
PRINT   MOV  R11,R10
PRLOOP  MOVB *R1+,R0
        JEQ  PREND
        BL   @PUTC
        JMP  PRLOOP
PREND   B    *R10
* GETC: waits for a character, returns it in the high byte of R0
GETC    TB   21
        JNE  GETC
        STCR R0,8
        SBZ  18
        RT
* PUTC: sends the high byte of R0
PUTC    TB   22
        JNE  PUTC
        LDCR R0,8
        RT
CRCHR   BYTE CR
GREET   TEXT 'KESTREL MONITOR'
CRLF    BYTE CR,LF,0
        EVEN
        END  START
