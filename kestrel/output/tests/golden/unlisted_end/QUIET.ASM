* The listing is switched off and never on again: only error lines
* are listed, and the summary and symbol listing still follow.
START  CLR  R1
       UNL
LOOP   INC  R1
       JMP  LOOP
       B    @MISSNG           an error line is listed
       END  START
