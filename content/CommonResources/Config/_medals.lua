-- Makes a table of medals that the server awards by measuring the user's record (server/achievements/record.cpp).
-- A medal's picture and its frame are equally large, and are drawn one on the other.
return function()
  local medals = columns "MedalId NameId TagId MedalPicture MedalBGPicture MedalGameIcon Measure Target"
  return medals, function(id, metal, measure, target)
    medals:add(id, "31040" .. id .. "01", "31040" .. id .. "02", "medal_" .. id, "frame_" .. metal, "0", measure, target)
  end
end
