-- The characters of the grid. None looks like itself, or like its other turn, when it is turned a quarter either way:
-- those with a cross or a box at their heart, such as 十 田 口 回 井 米, are left out.
return {
  "飞", "乐", "也", "子", "了", "可", "手", "永", "我", "水", "力", "刀", "月", "马", "鸟",
  "书", "身", "长", "风", "心", "为", "乌", "九", "几", "龟", "夕", "勺", "久", "乙", "气",
}
