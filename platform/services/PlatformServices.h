#pragma once
// The platform services as one whole: made in a fixed order (window, input, GPU, audio, shell) before the program
// brings its engine up, and destroyed in the reverse order after the application object is gone, so that nothing
// of the engine still holds a window, a device or a voice of a layer that is going. A backend a test installed
// stays in place: making answers the installed one and destroying leaves it alone. Main thread only.

namespace qorplatform
{

// Makes each layer's default backend where no backend is installed, in the order window, input, GPU, audio,
// shell.
void CreatePlatformServices();
// Destroys the default backends in the order shell, audio, GPU, input, window.
void DestroyPlatformServices();

} // namespace qorplatform
