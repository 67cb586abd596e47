#pragma once

// What a page of the library can be narrowed to. The numbers are the server's.

enum class LibrarySerachType { AllBook = -1, FreeBook, VIPBook, PayBook };

enum class Library_Type {
  ALL = -1,
  FreeBook,
  VIPBook,
  PayBook,
  HumanitiesAndEducation = 1001,
  NatureAndPopularScience,
  FictionAndDrama,
  ElementaryAndSecondary = 1006,
  SelfImprovement = 1008,
};

enum class Library_Language { ALL = -1, Chinese = 2001, English, ClassicalChinese };

enum class Library_Length { ALL = -1, Sort = 3001, Middle, Long };
