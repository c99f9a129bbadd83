*****************************************************************
* MONITOR - a small resident monitor for a TMS 9900 board
*
* Talks to a terminal through a TMS 9902 serial interface and
* offers a handful of one-letter commands:
*
*   D addr       dump 64 words of memory from addr
*   M addr       show and change words from addr ("." ends)
*   G addr       call a program at addr with its own workspace
*   U            call the user program linked as USRPRG
*   R            show the monitor's registers (DEBUG builds)
*   H            this help
*
* Subroutines are called with BL; those that call others keep
* their return address on a small stack in R10 (DSTK/PUSH/POPJ).
*****************************************************************
       IDT  'MONITOR'
       TITL 'TMS 9900 RESIDENT MONITOR'
       DEF  START,GETCH,PUTCH,PUTSTR,PUTHEX,GETHEX,CRLF
       REF  USRPRG
       COPY MONDEFS.ASM
*
* Reset vector: workspace and entry point at address 0.
       AORG >0000
       DATA MONWS,START
       RORG
       DSTK R10               stack pointer register
       PAGE
*****************************************************************
* Start-up and command loop
*****************************************************************
START  LWPI MONWS
       ISTK STACK
       BL   @UINIT
       LI   R1,BANNER
       BL   @PUTSTR
*
LOOP   LI   R1,PROMPT
       BL   @PUTSTR
       BL   @GETCH
       BL   @PUTCH            echo the command letter
       BL   @UPCASE
       LI   R2,CMDTAB
FIND   MOV  *R2+,R3           command letter, 0 ends the table
       JEQ  BADCMD
       MOV  *R2+,R4           its handler
       C    R0,R3
       JNE  FIND
       BL   *R4
       JMP  LOOP
BADCMD LI   R1,WHAT
       BL   @PUTSTR
       JMP  LOOP
*
* Command table: letter, handler
CMDTAB DATA 'D',DUMP
       DATA 'M',MODIFY
       DATA 'G',GO
       DATA 'U',USER
       DATA 'H',HELP
       ASMIF DEBUG
       DATA 'R',REGS
       ASMEND
       DATA 0
       PAGE
*****************************************************************
* Serial interface
*****************************************************************
* UINIT: resets the TMS 9902 and loads control and data rates.
UINIT  LI   R12,UART
       SBO  RESET
       LI   R1,CTRL
       LDCR R1,8              control register (high byte of R1)
       SBZ  LDIR              no interval timer
       ASMIF FAST
       LI   R1,>0034          19200 baud with a 3 MHz clock
       ASMELSE
       LI   R1,>0068          9600 baud with a 3 MHz clock
       ASMEND
       LDCR R1,12             receive and transmit rates together
       RT
*
* GETCH: waits for a character; returns it in R0 (7 bits).
GETCH  LI   R12,UART
GETCH1 TB   RBRL
       JNE  GETCH1
       STCR R0,8              into the high byte of R0
       SBZ  RIENB             frees the receive buffer
       SRL  R0,8
       ANDI R0,>007F
       RT
*
* PUTCH: sends the character in the low byte of R0.
PUTCH  LI   R12,UART
PUTCH1 TB   XBRE
       JNE  PUTCH1
       SWPB R0
       LDCR R0,8
       SWPB R0
       RT
*
* UPCASE: folds a lower-case letter in R0 to upper case.
UPCASE CI   R0,'a'
       JL   UPCAS9
       CI   R0,'z'
       JH   UPCAS9
       AI   R0,-32
UPCAS9 RT
       PAGE
*****************************************************************
* Text output
*****************************************************************
* PUTSTR: sends the string at R1 up to its zero byte.
PUTSTR PUSH R11
PUTST1 MOVB *R1+,R0
       JEQ  PUTST9
       SRL  R0,8
       BL   @PUTCH
       JMP  PUTST1
PUTST9 POPJ
*
* CRLF: starts a new line on the terminal.
CRLF   PUSH R11
       LI   R0,CR
       BL   @PUTCH
       LI   R0,LF
       BL   @PUTCH
       POPJ
*
* PUTHEX: sends R1 as four hexadecimal digits; R1 is kept.
PUTHEX PUSH R11
       PUSH R2
       LI   R2,4
PUTHX1 SRC  R1,12             next digit into the low four bits
       MOV  R1,R3
       ANDI R3,>000F
       MOVB @HEXTAB(R3),R0
       SRL  R0,8
       BL   @PUTCH
       DEC  R2
       JNE  PUTHX1
       POP  R2
       POPJ
*
* PUTSP: sends one blank.
PUTSP  LI   R0,BLANK
       B    @PUTCH
       PAGE
*****************************************************************
* Text input
*****************************************************************
* GETHEX: reads hexadecimal digits (echoed) into R1. Returns the
* character that ended the number in R0 and the digit count in R2.
GETHEX PUSH R11
       CLR  R1
       CLR  R2
GETHX1 BL   @GETCH
       BL   @PUTCH
       BL   @UPCASE
       MOV  R0,R3
       AI   R3,-'0'
       JLT  GETHX9            below "0"
       CI   R3,9
       JLE  GETHX2            a decimal digit
       AI   R3,-7             "A" becomes 10
       CI   R3,10
       JLT  GETHX9
       CI   R3,15
       JGT  GETHX9
GETHX2 SLA  R1,4
       A    R3,R1
       INC  R2
       JMP  GETHX1
GETHX9 POPJ
       PAGE
*****************************************************************
* Commands
*****************************************************************
* D addr: eight rows of eight words. Without an address the dump
* goes on where the last one stopped.
DUMP   PUSH R11
       BL   @GETHEX
       MOV  R2,R2
       JNE  DUMP0
       MOV  @LAST,R1
DUMP0  ANDI R1,>FFFE          words start at even addresses
       MOV  R1,R4
       LI   R5,8              rows
DUMP1  BL   @CRLF
       MOV  R4,R1
       BL   @PUTHEX
       LI   R0,':'
       BL   @PUTCH
       LI   R6,8              words per row
DUMP2  BL   @PUTSP
       MOV  *R4+,R1
       BL   @PUTHEX
       DEC  R6
       JNE  DUMP2
       DEC  R5
       JNE  DUMP1
       MOV  R4,@LAST
       POPJ
*
* M addr: shows "addr=word " and reads a new value; an empty value
* keeps the word. A "." after the value ends the command.
MODIFY PUSH R11
       BL   @GETHEX
       ANDI R1,>FFFE
       MOV  R1,R4
MODIF1 BL   @CRLF
       MOV  R4,R1
       BL   @PUTHEX
       LI   R0,'='
       BL   @PUTCH
       MOV  *R4,R1
       BL   @PUTHEX
       BL   @PUTSP
       BL   @GETHEX
       MOV  R2,R2
       JEQ  MODIF2
       MOV  R1,*R4
MODIF2 INCT R4
       CI   R0,DOT
       JNE  MODIF1
       POPJ
*
* G addr: calls the program at addr with the user workspace; it
* comes back with RTWP.
GO     PUSH R11
       BL   @GETHEX
       MOV  R2,R2
       JEQ  GO9
       MOV  R1,@UVEC+2
       BLWP @UVEC
GO9    POPJ
*
* U: calls the user program linked with the monitor.
USER   BLWP @USRVEC
       RT
*
* H: lists the commands.
HELP   LI   R1,HELPTX
       B    @PUTSTR
*
       ASMIF DEBUG
* R: shows the sixteen registers of the monitor's workspace.
REGS   PUSH R11
       LI   R4,MONWS
       CLR  R5                register number
REGS1  MOV  R5,R6
       ANDI R6,3
       JNE  REGS2             four registers to a row
       BL   @CRLF
REGS2  LI   R0,'R'
       BL   @PUTCH
       MOVB @HEXTAB(R5),R0
       SRL  R0,8
       BL   @PUTCH
       LI   R0,'='
       BL   @PUTCH
       MOV  *R4+,R1
       BL   @PUTHEX
       BL   @PUTSP
       INC  R5
       CI   R5,16
       JLT  REGS1
       POPJ
       ASMEND
       PAGE
*****************************************************************
* Data
*****************************************************************
MONWS  BSS  32                monitor workspace
USERWS BSS  32                workspace of called programs
STACK  BSS  32                return addresses
LAST   DATA 0                 next address to dump
UVEC   DATA USERWS,0          vector for G
USRVEC DATA USERWS,USRPRG     vector for U
*
HEXTAB TEXT '0123456789ABCDEF'
BANNER BYTE CR,LF
       TEXT 'KESTREL MONITOR 1.0'
       BYTE 0
PROMPT BYTE CR,LF
       TEXT '> '
       BYTE 0
WHAT   TEXT ' ?'
       BYTE 0
HELPTX BYTE CR,LF
       TEXT 'D addr  dump memory'
       BYTE CR,LF
       TEXT 'M addr  modify memory'
       BYTE CR,LF
       TEXT 'G addr  go'
       BYTE CR,LF
       TEXT 'U       user program'
       ASMIF DEBUG
       BYTE CR,LF
       TEXT 'R       registers'
       ASMEND
       BYTE CR,LF,0
       END  START
