#pragma once

#include <cstdint>

/// All time comes from here, so that the driver can play an hour in seconds. Seconds unless a name says otherwise.
namespace Clock {

/// The length of this frame, times the time scale.
float DeltaTime();
float RealDeltaTime();
/// Since launch, as of the start of this frame; scaled and real.
double Time();
double RealTime();
int64_t FrameCount();

float TimeScale();
void SetTimeScale(float scale);

/// The wall clock, since 1970 UTC. Any thread may read it.
int64_t UnixMilliseconds();
/// Cuts the wall clock loose from the machine's: from this moment on it moves only with the frames.
void SetVirtualWallClock(int64_t unixMilliseconds);
bool IsVirtual();

/// Asks for a frame within so many real seconds. The frame loop rests while nothing moves, and would otherwise sleep
/// through a wait that falls due.
void WakeWithin(double realSeconds);
/// The soonest frame asked for since the last call, in real seconds; infinity if none. Only the engine calls this.
double TakeWake();

/// Begins a frame. Only the engine calls this. A frame after the frame loop rested, when nothing moved, takes its whole
/// time in scaled time too: a rest is no stall, and what waits on scaled time falls due as on the wall clock.
void Advance(double realSeconds, bool isAfterRest = false);

}  // namespace Clock
