// SPDX-License-Identifier: MIT
#include "zelfaultwording.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "zelprintable.h"
#include "zelreadcfg.h"
#include "zelvaluerules.h"

namespace zel::zellib::internal {

namespace {

// The widest a quoted text or name, and an echoed line, are shown, in columns.
constexpr std::size_t kTokenWidth = 40;
constexpr std::size_t kLineWidth = 120;
constexpr std::string_view kEllipsis = "...";

// What a message is chosen by: a READ_REASON, or, for a failure without one, a READ_RESULT
// that no reason stands for.
constexpr int kCodeParseError = 101;
constexpr int kCodeBadValue = 105;
constexpr int kCodeUnknown = 199;

// The messages, in the order they are tried: of the rows of a fault's kind, the first whose
// fields ({name}, ...) are all present. The last row of each kind has none.
struct Wording {
  int kind;
  std::string_view text;
};
constexpr std::array<Wording, 38> kWordings = {{
    {REASON_FILE_UNREADABLE, "cannot read the file: {error}"},
    {REASON_FILE_UNREADABLE, "cannot read the file"},
    {REASON_LINE_TOO_LONG, "the line is longer than the limit of {limit} bytes"},
    {REASON_LINE_TOO_LONG, "the line is too long"},
    {REASON_MISSING_VALUE, "{name} has no value"},
    {REASON_MISSING_VALUE, "the line needs a name and a value"},
    {REASON_TEXT_AFTER_VALUE, "unexpected text after the value of {name}: \"{rest}\""},
    {REASON_TEXT_AFTER_VALUE, "unexpected text after the value of {name}"},
    {REASON_TEXT_AFTER_VALUE, "unexpected text after the value"},
    {REASON_UNTERMINATED_QUOTE, "unterminated string for {name}: no closing quote"},
    {REASON_UNTERMINATED_QUOTE, "unterminated string: no closing quote"},
    {REASON_BAD_ESCAPE,
     "bad escape \"{escape}\" in the value of {name}: a backslash escapes only a quote or a "
     "backslash"},
    {REASON_BAD_ESCAPE,
     "bad escape in the value of {name}: a backslash escapes only a quote or a backslash"},
    {REASON_BAD_ESCAPE, "bad escape: a backslash escapes only a quote or a backslash"},
    {REASON_NOT_A_NUMBER, "{name} takes {kind}, not \"{value}\""},
    {REASON_NOT_A_NUMBER, "the value is not a number"},
    {REASON_TRAILING_CHARACTERS,
     "{name} takes {kind}, not \"{value}\": unexpected '{unexpected}' after the number"},
    {REASON_TRAILING_CHARACTERS, "{name} takes {kind}, not \"{value}\""},
    {REASON_TRAILING_CHARACTERS, "unexpected characters after the number"},
    {REASON_OUT_OF_RANGE, "the value \"{value}\" of {name} is out of range for {range}"},
    {REASON_OUT_OF_RANGE, "the value is out of range"},
    {REASON_NOT_A_BOOL, "{name} takes true or false (or yes/no, on/off, 1/0), not \"{value}\""},
    {REASON_NOT_A_BOOL, "the value is not true or false (or yes/no, on/off, 1/0)"},
    {REASON_UNKNOWN_KEYWORD, "unknown type \"{type}\": expected int, double, string or bool"},
    {REASON_UNKNOWN_KEYWORD, "unknown type: expected int, double, string or bool"},
    {REASON_UNDECLARED_NAME, R"(unknown setting "{name}"; did you mean "{suggestion}"?)"},
    {REASON_UNDECLARED_NAME, "unknown setting \"{name}\""},
    {REASON_UNDECLARED_NAME, "unknown setting"},
    {REASON_SET_TWICE, "{name} is set twice; first set on line {first}"},
    {REASON_SET_TWICE, "{name} is set twice"},
    {REASON_SET_TWICE, "the setting is set twice"},
    {REASON_WRONG_TYPE, "{name} is declared {declared}, not {type}"},
    {REASON_WRONG_TYPE, "{name} is not declared {type}"},
    {REASON_WRONG_TYPE, "the type is not the declared one"},
    {kCodeParseError, "the line is not a type, a name and a value"},
    {kCodeBadValue, "{name} cannot take \"{value}\""},
    {kCodeBadValue, "the value does not convert"},
    {kCodeUnknown, "the read failed with code {code}"},
}};
static_assert(kWordings.back().kind == kCodeUnknown, "every row of the table is filled in");

using Unit = PrintableUnit;

Unit UnitAt(std::string_view text, std::size_t pos) { return PrintableUnitAt(text, pos); }

std::size_t WidthOf(std::string_view text, std::size_t pos, Unit unit) {
  return PrintableWidth(text, pos, unit);
}

void AppendUnit(std::string& out, std::string_view text, std::size_t pos, Unit unit) {
  AppendPrintable(out, text, pos, unit);
}

// The columns text takes when shown.
std::size_t DisplayWidth(std::string_view text) {
  std::size_t width = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const Unit unit = UnitAt(text, pos);
    width += WidthOf(text, pos, unit);
    pos += unit.length;
  }
  return width;
}

// The bytes [begin, end) of text as shown; end is a unit boundary or text's end.
std::string Shown(std::string_view text, std::size_t begin = 0,
                  std::size_t end = std::string_view::npos) {
  end = end < text.size() ? end : text.size();
  return begin < end ? Printable(text.substr(begin, end - begin)) : std::string();
}

// text as shown, cut to its first columns and "..." when wider than kTokenWidth.
std::string ShownToken(std::string_view text) {
  if (DisplayWidth(text) <= kTokenWidth) {
    return Shown(text);
  }
  const std::size_t budget = kTokenWidth - kEllipsis.size();
  std::string out;
  std::size_t width = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const Unit unit = UnitAt(text, pos);
    width += WidthOf(text, pos, unit);
    if (width > budget) {
      break;
    }
    AppendUnit(out, text, pos, unit);
    pos += unit.length;
  }
  out += kEllipsis;
  return out;
}

// The columns before the byte at offset of text, counting a character that offset falls into
// as after it.
std::size_t ColumnOf(std::string_view text, std::size_t offset) {
  std::size_t column = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const Unit unit = UnitAt(text, pos);
    if (pos + unit.length > offset) {
      break;
    }
    column += WidthOf(text, pos, unit);
    pos += unit.length;
  }
  return column;
}

// The line as shown, whole or as a window of kLineWidth columns around column caret, and the
// columns before the caret in what is shown.
struct ShownLine {
  std::string text;
  std::size_t caret;
};
ShownLine Window(std::string_view line, std::size_t caret) {
  const std::size_t width = DisplayWidth(line);
  if (width <= kLineWidth) {
    return {Shown(line), caret};
  }
  // Columns of the line kept: a window with the caret near its middle, "..." on each side
  // that is cut, but never past the line's end.
  const std::size_t room = kLineWidth - 2 * kEllipsis.size();
  std::size_t first = caret > room / 2 ? caret - room / 2 : 0;
  std::size_t last = first == 0 ? kLineWidth - kEllipsis.size() : first + room;
  if (last >= width) {
    last = width;
    first = width - (kLineWidth - kEllipsis.size());
  }
  std::size_t begin = line.size();
  std::size_t end = line.size();
  std::size_t shownFirst = 0;
  std::size_t column = 0;
  for (std::size_t pos = 0; pos < line.size();) {
    const Unit unit = UnitAt(line, pos);
    const std::size_t next = column + WidthOf(line, pos, unit);
    if (begin == line.size() && column >= first) {
      begin = pos;
      shownFirst = column;
    }
    if (next > last) {
      end = pos;
      break;
    }
    column = next;
    pos += unit.length;
  }
  ShownLine shown{begin > 0 ? std::string(kEllipsis) : std::string(), 0};
  shown.caret = shown.text.size() + (caret > shownFirst ? caret - shownFirst : 0);
  shown.text += Shown(line, begin, end);
  if (end < line.size()) {
    shown.text += kEllipsis;
  }
  return shown;
}

// Where the number that value starts with ends, in the form of the type keyword kind.
std::size_t NumberEnd(std::string_view value, std::string_view kind) {
  const std::size_t end = kind == "double" ? DoubleTextEnd(value, 0) : IntegerTextEnd(value);
  return end == std::string_view::npos ? 0 : end;
}

// The fields a message may name, each already shown safely; empty where the fault has none.
struct Fields {
  std::string name, value, type, declared, suggestion, kind, range, unexpected, rest, escape, error,
      first, limit, code;

  const std::string* Find(std::string_view field) const {
    const std::array<std::pair<std::string_view, const std::string*>, 14> fields = {
        {{"name", &name},
         {"value", &value},
         {"type", &type},
         {"declared", &declared},
         {"suggestion", &suggestion},
         {"kind", &kind},
         {"range", &range},
         {"unexpected", &unexpected},
         {"rest", &rest},
         {"escape", &escape},
         {"error", &error},
         {"first", &first},
         {"limit", &limit},
         {"code", &code}}};
    for (const auto& [key, text] : fields) {
      if (key == field) {
        return text;
      }
    }
    return nullptr;
  }
};

// The bytes of the line from column on, without the white space that ends the line.
std::string_view RestOfLine(const ZELReadFailure& fault) {
  if (fault.column == 0 || fault.column > fault.line.size()) {
    return {};
  }
  std::string_view rest = std::string_view(fault.line).substr(fault.column - 1);
  const std::size_t last = rest.find_last_not_of(" \t\r\n\v\f");
  return last == std::string_view::npos ? std::string_view() : rest.substr(0, last + 1);
}

// The backslash at column and the character it escapes.
std::string_view EscapeAt(const ZELReadFailure& fault) {
  const std::string_view line = fault.line;
  if (fault.column == 0 || fault.column >= line.size() || line[fault.column - 1] != '\\') {
    return {};
  }
  return line.substr(fault.column - 1, 1 + UnitAt(line, fault.column).length);
}

Fields FieldsOf(const ZELReadFailure& fault) {
  Fields fields;
  fields.name = ShownToken(fault.name);
  fields.value = ShownToken(fault.value);
  fields.type = ShownToken(fault.type);
  fields.declared = ShownToken(fault.declaredType);
  fields.suggestion = ShownToken(fault.suggestion);
  const std::string_view kind = fault.type.empty() ? fault.declaredType : fault.type;
  fields.kind = kind == "double" ? "a number" : "an integer";
  fields.range = kind == "double" ? "a double" : "an integer";
  const std::size_t end = NumberEnd(fault.value, kind);
  if (end > 0 && end < fault.value.size()) {
    fields.unexpected = Shown(fault.value, end, end + UnitAt(fault.value, end).length);
  }
  fields.rest = ShownToken(RestOfLine(fault));
  fields.escape = ShownToken(EscapeAt(fault));
  if (fault.systemError != 0) {
    fields.error = Shown(std::generic_category().message(fault.systemError));
  }
  if (fault.firstLineNumber != 0) {
    fields.first = std::to_string(fault.firstLineNumber);
  }
  if (!fault.line.empty()) {
    fields.limit = std::to_string(fault.line.size() - 1);
  }
  fields.code = std::to_string(fault.code);
  return fields;
}

// text with each {field} replaced by its value; empty when a field it names is empty.
std::string Fill(std::string_view text, const Fields& fields) {
  std::string out;
  std::size_t pos = 0;
  for (std::size_t open = text.find('{'); open != std::string_view::npos;
       open = text.find('{', pos)) {
    const std::size_t close = text.find('}', open);
    const std::string* value = fields.Find(text.substr(open + 1, close - open - 1));
    if (value == nullptr || value->empty()) {
      return {};
    }
    out.append(text, pos, open - pos);
    out += *value;
    pos = close + 1;
  }
  out.append(text, pos);
  return out;
}

// The message kind of a fault: its reason, or for a fault without one, its code.
int KindOf(const ZELReadFailure& fault) {
  if (fault.reason > REASON_NONE && fault.reason <= REASON_WRONG_TYPE) {
    return fault.reason;
  }
  switch (fault.code) {
    case READ_PARSE_ERROR:
      return kCodeParseError;
    case READ_UNKNOWN_TYPE:
      return REASON_UNKNOWN_KEYWORD;
    case READ_UNDECLARED_NAME:
      return REASON_UNDECLARED_NAME;
    case READ_VALUE_EXISTS:
      return REASON_SET_TWICE;
    case READ_BAD_VALUE:
      return kCodeBadValue;
    case READ_FILE_NOT_FOUND:
      return REASON_FILE_UNREADABLE;
    case READ_TYPE_MISMATCH:
      return REASON_WRONG_TYPE;
    default:
      return kCodeUnknown;
  }
}

std::string Message(const ZELReadFailure& fault) {
  const int kind = KindOf(fault);
  const Fields fields = FieldsOf(fault);
  for (const Wording& wording : kWordings) {
    if (wording.kind != kind) {
      continue;
    }
    std::string message = Fill(wording.text, fields);
    if (!message.empty()) {
      return message;
    }
  }
  return {};
}

}  // namespace

std::string WordFaultLocation(std::string_view source, const ZELReadFailure& fault) {
  std::string out = Shown(source);
  if (fault.lineNumber != 0) {
    out += ':';
    out += std::to_string(fault.lineNumber);
    if (fault.column != 0) {
      out += ':';
      out += std::to_string(fault.column);
    }
  }
  out += ": ";
  return out;
}

std::string WordFaultMessage(const ZELReadFailure& fault) {
  if (fault.reason == REASON_NONE && fault.code == READ_OK) {
    return {};
  }
  return Message(fault);
}

std::string WordFaultLine(const ZELReadFailure& fault) {
  if (fault.lineNumber == 0 || (fault.reason == REASON_NONE && fault.code == READ_OK)) {
    return {};
  }
  const std::size_t caret = fault.column == 0 ? 0 : ColumnOf(fault.line, fault.column - 1);
  const ShownLine line = Window(fault.line, caret);
  std::string out = "  ";
  out += line.text;
  out += '\n';
  if (fault.column != 0) {
    out += "  ";
    out.append(line.caret, ' ');
    out += "^\n";
  }
  return out;
}

std::string WordFault(std::string_view source, const ZELReadFailure& fault, bool showLine) {
  if (fault.reason == REASON_NONE && fault.code == READ_OK) {
    return {};
  }
  std::string out = WordFaultLocation(source, fault);
  out += Message(fault);
  out += '\n';
  if (showLine) {
    out += WordFaultLine(fault);
  }
  return out;
}

}  // namespace zel::zellib::internal
