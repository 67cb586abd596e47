-- The classics, put together from the quotations of fortunes-zh. That package also quotes modern books, so each
-- function here takes only what is signed by the work or the poets that it names.

local function trim(text) return text:match("^[ \t]*(.-)[ \t]*$") end

-- The entries of a collection, without their colour codes: each a list of lines.
local collections = {}
local function entries(name)
  if collections[name] then return collections[name] end
  local list, entry = {}, {}
  for line in fortunes(name):gsub("\27%[[%d;]*m", ""):gmatch("[^\n]+") do
    if line == "%" then
      list[#list + 1], entry = entry, {}
    else
      entry[#entry + 1] = line
    end
  end
  collections[name] = list
  return list
end

local function joined(entry, first, last)
  local text = ""
  for i = first, last do text = text .. trim(entry[i]) end
  return text
end

-- Calls `take` with the text of each quotation whose signature matches, and the pattern's captures.
local function eachSigned(pattern, take)
  for _, entry in ipairs(entries("chinese")) do
    local first, second = (entry[#entry] or ""):match(pattern)
    if first then take(joined(entry, 1, #entry - 1), first, second) end
  end
end

local function numeral(number)
  local digits = {"一", "二", "三", "四", "五", "六", "七", "八", "九"}
  local tens = number // 10
  return (tens > 1 and digits[tens] or "") .. (tens > 0 and "十" or "") .. (digits[number % 10] or "")
end

-- Passages in chapters of so many each.
local function inChapters(passages, size)
  local lines = {}
  for i, passage in ipairs(passages) do
    if (i - 1) % size == 0 then lines[#lines + 1] = "第" .. numeral((i - 1) // size + 1) .. "章" end
    lines[#lines + 1] = passage
  end
  return table.concat(lines, "\n") .. "\n"
end

local function sayings(work, chapterSize)
  return function()
    local passages = {}
    eachSigned("%-%-《" .. work .. "》", function(text) passages[#passages + 1] = text end)
    return inChapters(passages, chapterSize)
  end
end

local classics = {daodejing = sayings("道德经", 1), vegetableRoots = sayings("菜根谭", 40), maxims = sayings("增广贤文", 60)}

function classics.analects()
  local prefaces = {["序说"] = true, ["孟子法"] = true}
  -- The chapters that no signature names, by their first words.
  local openings = {["孔子于乡党"] = "乡党", ["先进于礼乐"] = "先进", ["子路问政"] = "子路", ["微子去之"] = "微子", ["尔舜"] = "尧曰"}
  local lines, chapter, count = {}, nil, 0
  eachSigned("%-%-《论语》(.*)", function(text, name)
    name = trim(name)
    if prefaces[name] then return end
    for words, opened in pairs(openings) do
      if text:find(words, 1, true) then name = opened end
    end
    if name ~= "" and name ~= chapter then
      chapter, count = name, count + 1
      lines[#lines + 1] = "第" .. numeral(count) .. "章 " .. name
    end
    lines[#lines + 1] = text
  end)
  return table.concat(lines, "\n") .. "\n"
end

function classics.tangPoems()
  local poems = {}
  for _, entry in ipairs(entries("tang300")) do
    poems[#poems + 1] = trim(entry[1]) .. trim(entry[2]):gsub("作者：", "") .. "\n" .. joined(entry, 3, #entry)
  end
  return inChapters(poems, 30)
end

function classics.songLyrics()
  local poets, lyrics = {}, {}
  for _, poet in ipairs(split("范仲淹 晏殊 张先 柳永 欧阳修 晏几道 苏轼 秦观 贺铸 周邦彦 李清照 岳飞 陆游 辛弃疾 姜夔 蒋捷", " ")) do
    poets[poet] = true
  end
  -- The package's anthology of lyrics is signed with a deeper indent than its other verse.
  eachSigned("^      %-%- (.-)(《.*》)", function(text, poet, tune)
    if poets[poet] then lyrics[#lyrics + 1] = tune:gsub("%-", "·") .. poet .. "\n" .. text end
  end)
  return inChapters(lyrics, 20)
end

return classics
