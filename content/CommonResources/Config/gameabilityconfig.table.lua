local types = columns "AbilityID GameName AbilityIntroduce HomePageColor1 HomePageColor2 HomePageColor3"
types:add(10, "32000011", "32000012", "DCEEFC", "BFE0FA", "2F9BE8")
types:add(20, "32000021", "32000022", "EBE5FB", "D9CEF7", "8B6CE6")
types:add(30, "32000031", "32000032", "FFEFD9", "FFE0B5", "FF9B20")
types:add(40, "32000041", "32000042", "DAF7E3", "BDEDCB", "3CB560")
return types
