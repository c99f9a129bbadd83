; defs.asm: the addresses and sizes the cartridge program uses, in the style of the family's
; current assemblers (";" comments, long names, expressions with parentheses).

VDP_WRITE_DATA      EQU >8C00          ; VDP data port, written
VDP_WRITE_ADDRESS   EQU >8C02          ; VDP address port
VDP_READ_DATA       EQU >8800
VDP_STATUS          EQU >8802
SOUND_PORT          EQU >8400

SCREEN_TABLE        EQU >0000          ; name table in VDP memory
PATTERN_TABLE       EQU >0800
SPRITE_ATTRIBUTES   EQU >0300
SPRITE_PATTERNS     EQU >0800

SCREEN_COLUMNS      EQU 32
SCREEN_ROWS         EQU 24
SCREEN_SIZE         EQU SCREEN_COLUMNS * SCREEN_ROWS
PLAYER_COUNT        EQU 2
SPRITES_PER_PLAYER  EQU 4
SPRITE_COUNT        EQU PLAYER_COUNT * SPRITES_PER_PLAYER

; VDP register values: mode bits and table addresses
VDP_R1_MODE         EQU :11100010      ; 16K, display on, interrupts on, 16x16 sprites
VDP_WRITE_FLAG      EQU >4000
KEY_FIRE            EQU 18
KEY_LEFT            EQU 2
KEY_RIGHT           EQU 3
SCRATCH_PAD         EQU >8300
FAST_CODE           EQU SCRATCH_PAD + >20  ; the inner loop runs in 16-bit RAM
