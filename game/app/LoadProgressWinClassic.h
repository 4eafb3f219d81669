#pragma once
// The loading screen drawn through the render system: inside the game's frame while embedded, else in a frame of
// its own. Main thread only.

#include "app/BaseLoadProgress.h"

class CLoadProgressWinClassic : public CBaseLoadProgress
{
public:
    // Draws the logo while there is one, else the models and the screen-edge mask. False only when a frame of its
    // own could not begin because the device failed.
    bool Render(float dt) override;
    ~CLoadProgressWinClassic() override;

protected:
    void DrawScreen();
};
