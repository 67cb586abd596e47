#pragma once

/// How far a course lesson got, as the app reports it and the server keeps it: the second reached in an audio lesson,
/// and in a video lesson the frame reached, counted at this rate whatever the video's own.
namespace LessonPlaces {

inline constexpr int kVideoFramesPerSecond = 30;

}  // namespace LessonPlaces
