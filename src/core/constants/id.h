#pragma once

/// The ids of the integer event bus, each with the argument that it carries.
namespace ID {

inline constexpr int ApplicationFocusChanged = 100000;  // bool: has focus
inline constexpr int UserSimpleInfoUpdated = 100010;    // Ref<SimpleUserInfoModel>
inline constexpr int UserOtherInfoUpdated = 100011;     // Ref<UserOtherInfoModel>
inline constexpr int UserVipUpdated = 100012;           // bool: is a member
inline constexpr int UserVipLevelUpdated = 100013;      // protocol::VipLevel
inline constexpr int UserVipEndTimeUpdated = 100014;    // int64_t
inline constexpr int UserGoldUpdated = 100015;          // int64_t
inline constexpr int UserReadCoinUpdated = 100016;      // int
inline constexpr int SpringFestivalPackageUpdated = 100020;
inline constexpr int FeedbackNodePictureUploaded = 100030;
inline constexpr int FeedbackNodePictureDeleted = 100031;
inline constexpr int VSRTExamStatusUpdate = 100040;  // bool
inline constexpr int VSRTExamFinish = 100045;        // bool

}  // namespace ID
