#pragma once

#include "engine/media/picture.h"

/// The canvas as it is now, opaque and in real pixels. The first picture of a headless run starts OpenGL.
Picture CaptureScreen();
/// A part of the app's canvas, at a pixel a unit unless told otherwise, without what the device draws over the app.
Picture CaptureScreen(const Rect& area, float pixelsPerUnit = 1);
