Emoldura a foto com uma borda branca larga e um filete preto fino por fora, numa camada nova.
Moldura branca com filete.jpg
----BEGIN_MACRO
LAYERS_ACTION,LLA_NEW,-1
LAYERS_ACTION,LLA_SELECT,0
SELECT,S_SQUARE,AD_JUST,4,0,0,100000,0,100000,100000,0,100000
STROKE_SEL,16777215,24,24
STROKE_SEL,0,4,4
SELECT,S_MISSHAPEN,AD_JUST,0
