-- The reading page's colour schemes: warm paper, night, parchment, deep blue and leaf green.
local ids = {0, 1, 2, 3, 9}
local roles = {
  {"Paper", "#FCEBD1", "#0A0A0A", "#F7EEDA", "#10172F", "#E4F0D8"},
  {"Panel", "#F2DCBA", "#141414", "#EEE1BF", "#1B244D", "#D4E3C6"},
  {"Well", "#ECCFA2", "#1F1F1F", "#ECD8AF", "#131834", "#B7CCA2"},
  {"Accent", "#50B76E", "#4D875E", "#DA975E", "#3372B8", "#9BBD79"},
  {"Cover", "#F6F6F6", "#000000", "#FBFBFB", "#1D2029", "#F6F6F6"},
  {"Label", "#333333", "#A9A9A9", "#312F28", "#8A99A6", "#333333"},
  {"Title", "#2C2927", "#BEBEBE", "#312F28", "#BEBEBE", "#2C2927"},
  {"Ink", "#010000", "#9A9A9A", "#312F28", "#99ACBC", "#010000"},
  {"Unread", "#D1C3AD", "#202020", "#BBBAB8", "#485268", "#D1C3AD"},
  {"Next", "#888683", "#525252", "#A9A9A9", "#5D697B", "#888683"},
  {"Underlay", "#888D8D", "#FFFFFF33", "#312F284B", "#8998A541", "#888D8D"},
  {"SwitchOff", "#E3C69A", "#323232", "#E8D4AA", "#151D3D", "#BECCB2"},
  {"Window", "#2C2927", "#9A9A9A", "#312F28", "#8998A5", "#2C2927"},
  {"FaintWindow", "#2C292750", "#9A9A9A3C", "#312F2864", "#8998A53C", "#2C292750"},
  {"Tab", "#666666", "#7D7B7B", "#B0A785", "#668098", "#666666"},
  {"TabSelected", "#3CB560", "#4C875E", "#B27A4A", "#3D8FE3", "#3CB560"},
  {"BookName", "#2C2927", "#FFFFFF6F", "#312F28", "#C4D6E6", "#2C2927"},
  {"Row", "#666666", "#FFFFFF99", "#312F28", "#99ACBC", "#666666"},
  {"RowLine", "#F1D5AA", "#191919", "#D9CDB0", "#172045", "#CAD4BF"},
  {"Number", "#999999", "#7A7A7A", "#908874", "#5A6880", "#999999"},
}

local names = "Id"
for _, role in ipairs(roles) do names = names .. " " .. role[1] end
local themes = columns(names)
for index, id in ipairs(ids) do
  local colours = {}
  for place, role in ipairs(roles) do colours[place] = role[index + 1] end
  themes:add(id, table.unpack(colours))
end
return themes
