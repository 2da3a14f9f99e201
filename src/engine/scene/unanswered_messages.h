#pragma once
// Messages, scheduled calls and animator parameters go by name, so a misspelt name would do nothing
// without a word. These log it instead: a warning naming the object and the name, once for each of
// them (objects of the same path, such as the copies of one template, share it) until the process
// state is reset.
#include <string_view>

namespace eng {

class Component;
class GameObject;

/// A message that no component of the object answered.
void ReportUnansweredMessage(const GameObject& object, std::string_view method);
/// A call scheduled on a component that has no operation of that name.
void ReportUnansweredCall(const Component& target, std::string_view method);
/// A parameter set on or read from an animator whose transitions never name it.
void ReportUnknownParameter(const Component& animator, std::string_view parameter);

}  // namespace eng
