#pragma once
// Emitter-state files made in the tests (and by the fuzz seeds): the text of an "Emiters" document and of its
// "EmiterParameters" elements, from small builders.

#include <string>
#include <vector>

namespace qortest
{

// An "Emiters" document holding the given state elements in order.
std::string EmiterFileText(const std::vector<std::string>& states);
// One "EmiterParameters" element named `name` around `body`.
std::string EmiterStateText(const std::string& name, const std::string& body);
// A state whose single emitter step of `duration` seconds arms the move entry "a" (a fixed `count` particles) and
// repeats `loopCount` more times (-1 for ever). Particles follow the move "def", which has one step of 1 s.
std::string LoopingAddStateText(const std::string& name, float duration, int count, int loopCount);
// A state with every element and attribute the reader knows, in mixed letter case: two move entries (one with
// every child), start values, emitter steps with every key kind and a "start" mark, two particle moves with every
// key, start values, loops and a time-index curve.
std::string FullStateText(const std::string& name);

} // namespace qortest
