#pragma once
// A rectangle: left, top, right, bottom, its width and height, two scale factors and a last value (the depth of
// 3D text). A new rectangle is all 0 with both factors 1.

namespace qormath
{

template <typename T> struct Rect2
{
    T left{}, top{}, right{}, bottom{};
    T width{}, height{};
    T factor1 = T(1);
    T factor2 = T(1);
    T depth{};
};

} // namespace qormath
