#pragma once
// The display modes of the first output of the first adapter, as the GPU layer lists them: folded into one entry
// per screen size (landscape form) with its refresh rates, sorted by width and then height, with the largest size
// beside them.

#include <memory>

#include "render/BaseAddapterInfo.h"

namespace qorplatform
{
class CGpuPlatform;
class CGpuAdapter;
class CGpuOutput;
} // namespace qorplatform

namespace qorcore
{

class CAddapterInfoWinClassic : public CBaseAddapterInfo
{
public:
    CAddapterInfoWinClassic() = default;
    ~CAddapterInfoWinClassic() override;

    // The search overloads of the base stay visible beside the enumeration.
    using CBaseAddapterInfo::FindMode;
    // The enumeration: adds the output's modes to the list.
    void FindMode() override;
    // Empties the list and enumerates again.
    void Reset() override;

private:
    void ReleaseOutput();

    // The GPU layer that lists adapters (not owned).
    qorplatform::CGpuPlatform* m_pFactory = nullptr;
    std::shared_ptr<qorplatform::CGpuAdapter> m_pAdapter;
    std::shared_ptr<qorplatform::CGpuOutput> m_pOutput;
};

} // namespace qorcore
