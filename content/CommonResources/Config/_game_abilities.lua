-- The finer abilities that games train. A game's `trains` lists places in this table.
return {
  {"视觉广度", "Visual span", "emoji:eyes"},                              -- 1
  {"视觉搜索", "Visual search", "emoji:magnifying-glass-tilted-left"},    -- 2
  {"眼动速度", "Eye speed", "emoji:dashing-away"},                        -- 3
  {"细节辨别", "Eye for detail", "emoji:microscope"},                     -- 4
  {"视觉追踪", "Tracking", "emoji:comet"},                                -- 5
  {"瞬时记忆", "Flash memory", "emoji:camera-with-flash"},                -- 6
  {"工作记忆", "Working memory", "emoji:brain"},                          -- 7
  {"空间记忆", "Spatial memory", "emoji:world-map"},                      -- 8
  {"图像记忆", "Picture memory", "emoji:framed-picture"},                 -- 9
  {"顺序记忆", "Sequence memory", "emoji:input-numbers"},                 -- 10
  {"抗干扰", "Ignoring distraction", "emoji:shield"},                     -- 11
  {"反应速度", "Reaction", "emoji:high-voltage"},                         -- 12
  {"持续专注", "Staying focused", "emoji:bullseye"},                      -- 13
  {"自我控制", "Self-control", "emoji:vertical-traffic-light"},           -- 14
  {"注意分配", "Divided attention", "emoji:balance-scale"},               -- 15
  {"灵活转换", "Switching", "emoji:shuffle-tracks-button"},               -- 16
  {"词语识别", "Word recognition", "emoji:open-book"},                    -- 17
  {"语义理解", "Meaning", "emoji:light-bulb"},                            -- 18
  {"逻辑推理", "Reasoning", "emoji:puzzle-piece"},                        -- 19
  {"空间想象", "Spatial thinking", "emoji:ice"},                          -- 20
  {"信息整合", "Joining facts", "emoji:link"},                            -- 21
  {"数字敏感", "Number sense", "emoji:abacus"},                           -- 22
}
