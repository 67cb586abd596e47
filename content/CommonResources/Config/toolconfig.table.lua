-- The training tools: names, colours, pictures and texts, and the background music each offers. The three music lists of
-- a row go index by index: file names, addresses in the object store, titles.
local tools = columns("ToolID ToolName ToolDisplaySpriteFileName GameBackgroundColor ToolDescription ToolModeTxt "
  .. "BackgroundMusicName BackgroundMusic BackgroundMusicLanguage")

local TRACKS = {
  {"ToolMusic1", "晨光"},
  {"ToolMusic2", "林间"},
  {"ToolMusic3", "深海"},
}

local function add(id, colour, order)
  local names, addresses, titles = {}, {}, {}
  for _, index in ipairs(order) do
    local name, title = TRACKS[index][1], TRACKS[index][2]
    names[#names + 1] = name
    addresses[#addresses + 1] = "media/tool/music/" .. name .. ".mp3"
    titles[#titles + 1] = title
  end
  local text = string.format("710010000%d", id)
  tools:add(id, text .. "0", "tool" .. id, colour, text .. "1", text .. "2", names, addresses, titles)
end

add(1, "#2C8F8A", {3, 2, 1})
add(2, "#2F7BE8", {1, 2, 3})
add(3, "#6B4FA8", {2, 3, 1})
add(5, "#E8703C", {1, 3, 2})
add(6, "#1FA07A", {2, 1, 3})
return tools
