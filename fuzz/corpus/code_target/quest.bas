' QUEST.BAS - a little overworld walk for the Moxil sample files.
' Run it from the workspace folder. Use the Utility menu to append
' LoadTiles, LoadMap, LoadPal and Fade to this file; the main program
' below calls them.
DEFINT A-Z
DECLARE SUB LoadTiles ()
DECLARE SUB LoadMap (Map$)
DECLARE SUB LoadPal (Pal$)
DECLARE SUB Fade (InOut$, speed)
DECLARE SUB Delay (howlong!)
COMMON SHARED Sizex, Sizey, Asize, TileNum, Mapx, Mapy
DIM SHARED PalArray(0 TO 255, 1 TO 3)
REDIM SHARED Tile(0, 0)
REDIM SHARED Map%(1, 1)

Sizex = 16: Sizey = 16
Asize = (Sizex * Sizey) \ 2 + 2
SCREEN 13
LoadPal "moxil.pal"
CHDIR "tiles"
LoadTiles
CHDIR ".."
LoadMap "world.map"

px = 5: py = 8
DO
  FOR y = 1 TO Mapy
    FOR x = 1 TO Mapx
      PUT ((x - 1) * Sizex, (y - 1) * Sizey), Tile(0, Map%(x, y)), PSET
    NEXT x
  NEXT y
  LINE ((px - 1) * 16 + 4, (py - 1) * 16 + 4)-STEP(7, 7), 15, BF
  DO: k$ = INKEY$: LOOP WHILE k$ = ""
  nx = px: ny = py
  SELECT CASE k$
    CASE CHR$(0) + "H": ny = py - 1
    CASE CHR$(0) + "P": ny = py + 1
    CASE CHR$(0) + "K": nx = px - 1
    CASE CHR$(0) + "M": nx = px + 1
  END SELECT
  IF nx >= 1 AND nx <= Mapx AND ny >= 1 AND ny <= Mapy THEN
    t = Map%(nx, ny)
    ' Trees, pines, water, walls, roofs, windows and rocks block the way.
    IF t <> 3 AND t <> 4 AND t <> 7 AND t <> 9 AND t <> 11 AND t <> 12 AND t <> 14 THEN px = nx: py = ny
  END IF
LOOP UNTIL k$ = CHR$(27)
Fade "out", 3
SCREEN 0
END
