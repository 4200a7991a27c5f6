// SPDX-License-Identifier: MIT
#include "zelreadsource.h"

#include <iostream>
#include <utility>

namespace zel::zellib {

// Private, so that a source is made only through the functions below, each of which fills the
// parts its kind uses: a path sets isPath, a stream sets the pointer, and a text has neither.
ZELReadSource::ZELReadSource(std::string name, std::string text, std::istream* stream,
                             bool isPath)
    : name(std::move(name)), text(std::move(text)), stream(stream), isPath(isPath) {}

ZELReadSource ZELReadSource::Path(std::string path) {
  return {std::move(path), std::string(), nullptr, true};
}

ZELReadSource ZELReadSource::Text(std::string name, std::string text) {
  return {std::move(name), std::move(text), nullptr, false};
}

ZELReadSource ZELReadSource::Stream(std::string name, std::istream& stream) {
  return {std::move(name), std::string(), &stream, false};
}

ZELReadSource ZELReadSource::StandardInput() { return Stream("<stdin>", std::cin); }

// Only the exact argument "-" means standard input; "./-" fails the comparison and so goes to
// Path.
ZELReadSource ZELReadSource::FromArgument(const std::string& argument) {
  return argument == "-" ? StandardInput() : Path(argument);
}

}  // namespace zel::zellib
