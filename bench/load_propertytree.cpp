// SPDX-License-Identifier: MIT
#include <boost/property_tree/ini_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include "bench_names.h"
#include "load_jobs.h"

namespace zel::bench {

// Reads the file into a tree and converts each value from its text at lookup. Failures to read,
// find or convert all arrive as exceptions derived from ptree_error, so one handler turns them
// into false; checksum may then hold a partial sum.
bool LoadWithPropertyTree(int count, const std::string& path, LoadChecksum& checksum) {
  boost::property_tree::ptree tree;
  try {
    boost::property_tree::read_ini(path, tree);
    const boost::property_tree::ptree& section = tree.get_child("p");
    for (int i = 0; i < count; ++i) {
      // get takes a dotted path, and a name such as P12 has no dot, so it stays a single key.
      const std::string name = ParameterName(i);
      switch (ParameterType(i)) {
        case zellib::PARAM_INTEGER:
          checksum.AddInteger(section.get<long>(name));
          break;
        case zellib::PARAM_DOUBLE:
          checksum.AddDouble(section.get<double>(name));
          break;
        default:
          checksum.AddString(section.get<std::string>(name));
          break;
      }
    }
  } catch (const boost::property_tree::ptree_error&) {
    return false;
  }
  return true;
}

}  // namespace zel::bench
