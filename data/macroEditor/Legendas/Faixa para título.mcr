Cria no alto da foto uma faixa escura semitransparente, numa camada nova, onde um título em letras claras fica legível.
Faixa para título.jpg
----BEGIN_MACRO
LAYERS_ACTION,LLA_NEW,-1
LAYERS_ACTION,LLA_SELECT,0
SELECT,S_SQUARE,AD_JUST,4,0,0,100000,0,100000,64,0,64
FILL_SEL,0
STROKE_SEL,16777215,2,2
LAYER_PROPERTIES,0,0,-1,-1,45,1
SELECT,S_MISSHAPEN,AD_JUST,0
