#pragma once

/// Fills what the layers under core ask of it: the network's session, the tips that answer its requests, and the
/// timers' gate. The root does it as it launches.
void FillLowerLayers();
