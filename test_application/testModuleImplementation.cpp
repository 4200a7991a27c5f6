// SPDX-License-Identifier: MIT
#include "testModuleImplementation.h"

#include <array>

namespace zel::testappl {

namespace {

// A text's position is its code, so new texts go at the end and the array size grows with them.
const std::array<const char*, 2> kCodeTexts = {
    "No error.\n",     // 0
    "Hello world.\n",  // 1
};

}  // namespace

TestModuleImplementation::TestModuleImplementation(TestImplementationSubModule* subModule)
    : ZELModule("TestImplementation", subModule) {}

std::string TestModuleImplementation::GetMessageText(int code) const {
  // Codes outside the table, such as 2 or -1, are passed on as they are; the default text is left
  // to TableMessageText.
  return TableMessageText(kCodeTexts, code);
}

// The constructor accepts only a TestImplementationSubModule, so the cast cannot go wrong.
TestImplementationSubModule* TestModuleImplementation::GetTestImplementationSubModulePtr() const {
  return static_cast<TestImplementationSubModule*>(GetSubModule());
}

// Like the getters below, asks the sub-module on every call and keeps no copy here. The pointer is
// not checked for null, so the module must have been built with a real sub-module.
int TestModuleImplementation::GetInt1() const {
  return GetTestImplementationSubModulePtr()->GetInt1();
}
double TestModuleImplementation::GetDouble1() const {
  return GetTestImplementationSubModulePtr()->GetDouble1();
}
// Hands on a reference, not a copy, so a caller that needs the text beyond the life of the string
// behind it must copy it.
const std::string& TestModuleImplementation::GetString1() const {
  return GetTestImplementationSubModulePtr()->GetString1();
}
int TestModuleImplementation::GetInt2() const {
  return GetTestImplementationSubModulePtr()->GetInt2();
}
double TestModuleImplementation::GetDouble2() const {
  return GetTestImplementationSubModulePtr()->GetDouble2();
}
const std::string& TestModuleImplementation::GetString2() const {
  return GetTestImplementationSubModulePtr()->GetString2();
}
int TestModuleImplementation::GetInt3() const {
  return GetTestImplementationSubModulePtr()->GetInt3();
}
double TestModuleImplementation::GetDouble3() const {
  return GetTestImplementationSubModulePtr()->GetDouble3();
}
const std::string& TestModuleImplementation::GetString3() const {
  return GetTestImplementationSubModulePtr()->GetString3();
}

}  // namespace zel::testappl
