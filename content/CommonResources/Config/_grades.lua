-- The seven grades of every game: their names, and their pictures.
return {
  {"入门", "Starter", "emoji:seedling"},
  {"初级", "Basic", "emoji:herb"},
  {"中级", "Middle", "emoji:deciduous-tree"},
  {"高级", "Advanced", "emoji:star"},
  {"精英", "Elite", "emoji:gem-stone"},
  {"专家", "Expert", "emoji:rocket"},
  {"大师", "Master", "emoji:crown"},
}
