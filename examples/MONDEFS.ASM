*****************************************************************
* MONDEFS - definitions shared by the monitor's source files
*****************************************************************
*
* Build switches: 1 includes a part, 0 leaves it out.
DEBUG  EQU  1                 register display command R
FAST   EQU  0                 1: 19200 baud, 0: 9600 baud
*
* TMS 9902 serial interface on the CRU
UART   EQU  >0080             CRU base address (R12 value)
RBRL   EQU  21                receive buffer loaded
XBRE   EQU  22                transmit buffer empty
RIENB  EQU  18                writing it clears RBRL
RESET  EQU  31                interface reset
LDIR   EQU  13                next LDCR loads the interval register
CTRL   EQU  >8300             1 stop bit, no parity, 8 data bits
*
* Characters
CR     EQU  13
LF     EQU  10
BLANK  EQU  ' '
DOT    EQU  '.'
