// SPDX-License-Identifier: MIT
#include "testImplementationSubModule.h"

#include "testModuleAppl.h"

namespace zel::testappl {

// Links the implementation step to the main module: messages go up through the base class, and
// parameter values are read through the owner pointer. No value is stored here, so a getter called
// before the main module's Run sees the built-in defaults, such as 1 for IntValue1.
TestImplementationSubModule::TestImplementationSubModule(TestModuleAppl* owner)
    : ZELSubModule(owner) {}

int TestImplementationSubModule::WarningMessage(int code, const std::string& text,
                                                const zellib::ZELAbsModule* originator) const {
  // The qualified name selects the base version; an unqualified call would re-enter this override
  // without end.
  return ZELSubModule::WarningMessage(code, text, originator);
}

// The constructor accepts only a TestModuleAppl as owner, so the cast cannot go wrong.
TestModuleAppl* TestImplementationSubModule::GetTestModuleApplPtr() const {
  return static_cast<TestModuleAppl*>(GetOwner());
}

int TestImplementationSubModule::GetInt1() const { return GetTestModuleApplPtr()->intValue1; }
double TestImplementationSubModule::GetDouble1() const {
  return GetTestModuleApplPtr()->doubleValue1;
}
const std::string& TestImplementationSubModule::GetString1() const {
  return GetTestModuleApplPtr()->stringValue1;
}
int TestImplementationSubModule::GetInt2() const { return GetTestModuleApplPtr()->intValue2; }
double TestImplementationSubModule::GetDouble2() const {
  return GetTestModuleApplPtr()->doubleValue2;
}
const std::string& TestImplementationSubModule::GetString2() const {
  return GetTestModuleApplPtr()->stringValue2;
}
int TestImplementationSubModule::GetInt3() const { return GetTestModuleApplPtr()->intValue3; }
double TestImplementationSubModule::GetDouble3() const {
  return GetTestModuleApplPtr()->doubleValue3;
}
const std::string& TestImplementationSubModule::GetString3() const {
  // May hold StringValue1's text: if a file sets only StringValue1, to "abc", UpdateParameters
  // copies it and this returns "abc", not "DefaultString3".
  return GetTestModuleApplPtr()->stringValue3;
}

}  // namespace zel::testappl
