#pragma once

/// The activities' screens that the framework's campaigns and the other features open, by their nodes' names.
struct ActivityHooks {
  static constexpr const char* kFlashSaleNode = "SecKillActivityNode";
  static constexpr const char* kDouble11And12Node = "Double11And12ScreenNode";
  static constexpr const char* kFestivalNode = "ActivityFestivalNode";
  static constexpr const char* kReferralNode = "NewFissionPromotionNode";
  // And those that other features open.
  static constexpr const char* kVipPromotionNode = "VipPromotionNode";
  static constexpr const char* kReadingStarNode = "ReadingStarNode";
  static constexpr const char* kDrainageNode = "ZERUDrainageNode";
  static constexpr const char* kGroupActivitiesNode = "GroupActivitiesNode";
};
