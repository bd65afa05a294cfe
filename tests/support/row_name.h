// SPDX-License-Identifier: GPL-3.0-or-later
// Names table rows after their `name` field, so a failing row is easy to find.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace tovik::test {

struct RowName {
  template <class Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
    std::string name = row.param.name;
    for (char& c : name)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
  }
};

}  // namespace tovik::test
