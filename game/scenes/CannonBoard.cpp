// The cannon's rules without a scene: the placement order, the partners, the drag threshold, the pulse and the
// flights' timing.
#include "scenes/CannonBoard.h"

#include <algorithm>
#include <cmath>

#include "objects/GeometryMath.h"

namespace
{
constexpr float kCannonPi = 3.14159265358979f;
} // namespace

std::vector<SCannonBoard::SStep> SCannonBoard::PlacementSteps(int32_t id, const Placed& placed)
{
    using Step = SStep;
    switch (id)
    {
        case 1:
            return {{Step::kRun, 0, L"e8b20r9_push_porox"}};
        case 2:
            return {{Step::kFree, 1, nullptr}, {Step::kRun, 0, L"e8b20r9_red_porox"}};
        case 3:
            return {{Step::kFree, 9, nullptr}, {Step::kShow, 0, kCable}};
        case 4:
            return {{Step::kFree, 2, nullptr}, {Step::kRun, 0, L"e8b20r9_zakrit_dverku"}};
        case 5:
            return {{Step::kFree, 6, nullptr}};
        case 6:
            if (FreesTheCannon(placed))
            {
                return {{Step::kRun, 0, kCannonSwap}, {Step::kFree, 3, nullptr}};
            }
            return {};
        case 7:
            return {{Step::kFree, 5, nullptr}};
        case 8:
            return {{Step::kFree, 7, nullptr}};
        case 9:
        case 10:
            if (placed[9] && placed[10])
            {
                return {{Step::kShow, 0, kRope}};
            }
            return {};
        case 13:
        case 14:
            if (placed[13] && placed[14])
            {
                return {{Step::kFree, 11, nullptr}, {Step::kFree, 12, nullptr}};
            }
            return {};
        default:
            return {};
    }
}

bool SCannonBoard::AllPlaced(const Placed& placed)
{
    return std::all_of(placed.begin() + 1, placed.end(), [](bool each) { return each; });
}

int32_t SCannonBoard::PartnerOf(int32_t id)
{
    switch (id)
    {
        case 11:
            return 12;
        case 12:
            return 11;
        case 13:
            return 14;
        case 14:
            return 13;
        default:
            return -1;
    }
}

const wchar_t* SCannonBoard::PlacedSound(int32_t id)
{
    static const wchar_t* const sounds[kPartCount] = {
        L"b20_reg9_zasypaem_poroh",
        L"b20_reg9_kurok_v_pushku",
        L"b20_reg9_pushku_na_osnovu",
        L"b20_reg9_detal_vnutr_pushki",
        L"b20_reg9_rychag",
        L"b20_reg9_krivuyu_zhelezku",
        L"b20_reg9_shesterenku",
        L"b20_reg9_vstavlyaem_katushku_lyubuyu",
        L"b20_reg9_koshku_v_pushku",
        L"b20_reg9_vstavlyaem_katushku_lyubuyu",
        L"b20_reg9_vstavlyaem_chopik_lyuboj",
        L"b20_reg9_vstavlyaem_chopik_lyuboj",
        L"b20_reg9_vstavlyaem_koleso",
        L"b20_reg9_vstavlyaem_koleso",
    };
    return id >= 1 && id <= kPartCount ? sounds[id - 1] : nullptr;
}

float SCannonBoard::StepPulse(float pulse, bool selected, float seconds)
{
    if (pulse == 0.0f)
    {
        return 0.0f;
    }
    pulse -= seconds;
    if (pulse <= 0.0f)
    {
        pulse = selected ? pulse + kPulse : 0.0f;
    }
    return pulse;
}

float SCannonBoard::SelectionAlpha(float pulse)
{
    return 0.5f - 0.5f * std::cos(pulse * kCannonPi);
}

float SCannonBoard::FlightTime(float dx, float dz)
{
    const float time =
        qorgame::FlatDistance(qorgame::Vec3f(dx, 0.0f, dz), qorgame::Vec3f(0.0f, 0.0f, 0.0f)) / kFlightSpeed;
    return std::isfinite(time) ? time : 0.0f;
}
