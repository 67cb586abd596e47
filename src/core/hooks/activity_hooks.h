#pragma once

/// The activities' screens that the framework's campaigns open, by their nodes' names.
struct ActivityHooks {
  static constexpr const char* kFlashSaleNode = "SecKillActivityNode";
  static constexpr const char* kDouble11And12Node = "Double11And12ScreenNode";
  static constexpr const char* kFestivalNode = "ActivityFestivalNode";
  static constexpr const char* kReferralNode = "NewFissionPromotionNode";
};
