// The flute's rules without a scene: the order of the tiles and the closing's timeline.
#include "minigames/FluteBoard.h"

int32_t SFluteBoard::SClosing::Step(float seconds)
{
    if (playing)
    {
        timer += seconds;
        if (timer < kFinalStep)
        {
            return -1;
        }
        ++index;
        timer = 0.0f;
        if (index < kCount)
        {
            return index;
        }
        playing = false;
        index = -1;
        return -1;
    }
    if (waiting)
    {
        timer += seconds;
        if (timer >= kFinalWait)
        {
            waiting = false;
            playing = true;
            timer = 0.0f;
            index = 0;
            return 0;
        }
    }
    return -1;
}

SFluteBoard::EJudgement SFluteBoard::Judge(const std::array<bool, kCount>& litTiles, int32_t lit)
{
    for (int32_t tile = 0; tile < kCount; ++tile)
    {
        if (!litTiles[static_cast<size_t>(tile)])
        {
            // The first dark tile: right only when the new one lies left of it.
            return lit < tile ? kRight : kWrong;
        }
    }
    return kWon;
}
