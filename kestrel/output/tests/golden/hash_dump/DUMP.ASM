* Hash-table dump (option D) with case-sensitive names (option C)
Start  li   r1,Count
loop   dec  r1
       jne  loop
       b    @start            not the same symbol as Start: undefined
Count  DATA 3
       END  Start
