#pragma once
// The names under which shaders and the render settings file refer to the render system's constant buffers, and
// the index each name stands for: "MulWorldProjView" 1 ... "Helpers" 8, "TransformTexture1" ... "TransformTexture8"
// 20 to 27. The index of a name is the render system's; the render settings read it when they load their shaders.

#include <cstdint>
#include <string>

namespace qorcore
{

// Exact, case-sensitive; -1 for a name the render system does not know.
int32_t GetIndexConstantBufferForName(const std::wstring& name);

} // namespace qorcore
