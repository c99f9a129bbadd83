* MDEX conventions (option M): entry points written LABEL*, numbers
* with a leading 0 in hexadecimal, undefined names become references.
MAIN*  LI   R1,010            leading 0: hexadecimal >0010
       LI   R2,10             decimal
       BL   @PRINT            never defined here: an external reference
       BL   @PRINT
EXIT*  BLWP @0
       END  MAIN
