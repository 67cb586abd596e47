-- What each membership level is. "Group" is as campaigns target it: not a member 1, monthly 2, yearly 3, lifelong 4.
-- A higher "Rank" holds more: the lottery's page sells its top memberships to those they outrank. A lifelong member
-- gains nothing by a gift card, and may not take one.
local levels = columns "VipLevel Group Rank ReceivesGiftCard"
local guest, monthly, yearly, lifelong = 1, 2, 3, 4
levels:add(0, guest, 0, true)
levels:add(10, guest, 1, true)
levels:add(20, monthly, 2, true)
levels:add(30, monthly, 3, true)
levels:add(40, yearly, 4, true)
levels:add(45, yearly, 5, true)
levels:add(50, lifelong, 6, false)
levels:add(55, lifelong, 7, false)
-- Lifelong for reading, for games, and for both.
levels:add(1001, lifelong, 8, false)
levels:add(1002, lifelong, 8, false)
levels:add(1003, lifelong, 9, false)
-- The professional membership, and the combination's, which holds still more.
levels:add(1004, lifelong, 10, false)
levels:add(60, lifelong, 11, false)
return levels
