// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The clause side of the rotation solver.
#include "rotation/sat_encoding.hpp"

#include <algorithm>
#include <cadical.hpp>

namespace quorvel::rotation {

struct SatEncoding::Deadline : CaDiCaL::Terminator {
  std::chrono::steady_clock::time_point at;
  bool terminate() override { return std::chrono::steady_clock::now() >= at; }
};

SatEncoding::SatEncoding()
    : m_solver(std::make_unique<CaDiCaL::Solver>()), m_deadline(std::make_unique<Deadline>()) {
  m_solver->connect_terminator(m_deadline.get());
}

SatEncoding::~SatEncoding() {
  m_solver->disconnect_terminator();
}

void SatEncoding::Clause(std::initializer_list<int> lits) {
  for (int lit : lits) m_solver->add(lit);
  m_solver->add(0);
}

void SatEncoding::Clause(const std::vector<int>& lits) {
  for (int lit : lits) m_solver->add(lit);
  m_solver->add(0);
}

std::vector<int> SatEncoding::Counter(const std::vector<int>& lits, int limit) {
  // prev[j]: at least j + 1 of the literals so far.
  std::vector<int> prev;
  for (int x : lits) {
    const std::size_t width = std::min<std::size_t>(prev.size() + 1, std::size_t(limit) + 1);
    std::vector<int> cur(width);
    for (std::size_t j = 0; j < width; ++j) {
      cur[j] = NewVar();
      const bool hasSame = j < prev.size();  // prev[j]
      const bool hasLess = j > 0;            // prev[j - 1]; for j == 0 "at least 0" is true
      if (hasSame) Clause({-prev[j], cur[j]});
      if (hasLess)
        Clause({-prev[j - 1], -x, cur[j]});
      else
        Clause({-x, cur[j]});
      // cur[j] needs prev[j], or x together with prev[j - 1].
      std::vector<int> needSameOrX = {-cur[j], x};
      if (hasSame) needSameOrX.push_back(prev[j]);
      Clause(needSameOrX);
      if (hasLess) {
        std::vector<int> needSameOrLess = {-cur[j], prev[j - 1]};
        if (hasSame) needSameOrLess.push_back(prev[j]);
        Clause(needSameOrLess);
      }
    }
    prev = std::move(cur);
  }
  return prev;
}

void SatEncoding::AtLeast(const std::vector<int>& lits, int k) {
  if (k <= 0) return;
  if (k > static_cast<int>(lits.size())) {
    Clause({});
    return;
  }
  const auto out = Counter(lits, k - 1);
  Clause({out[std::size_t(k - 1)]});
}

void SatEncoding::AtMost(const std::vector<int>& lits, int k) {
  if (k >= static_cast<int>(lits.size())) return;
  if (k < 0) {
    Clause({});
    return;
  }
  const auto out = Counter(lits, k);
  Clause({-out[std::size_t(k)]});
}

void SatEncoding::Exactly(const std::vector<int>& lits, int k) {
  if (k < 0 || k > static_cast<int>(lits.size())) {
    Clause({});
    return;
  }
  if (k == static_cast<int>(lits.size())) {
    for (int x : lits) Clause({x});
    return;
  }
  if (k == 0) {
    for (int x : lits) Clause({-x});
    return;
  }
  if (2 * k > static_cast<int>(lits.size())) {
    // k of n true is n - k of n false: the counter's size grows with the count it must reach.
    std::vector<int> negated;
    negated.reserve(lits.size());
    for (int x : lits) negated.push_back(-x);
    Exactly(negated, static_cast<int>(lits.size()) - k);
    return;
  }
  const auto out = Counter(lits, k);
  Clause({out[std::size_t(k - 1)]});
  Clause({-out[std::size_t(k)]});
}

int SatEncoding::Solve(std::chrono::steady_clock::time_point deadline,
                       const std::vector<int>& assumptions) {
  m_deadline->at = deadline;
  for (int a : assumptions) m_solver->assume(a);
  return m_solver->solve();
}

bool SatEncoding::Value(int lit) {
  return m_solver->val(lit) > 0;
}

}  // namespace quorvel::rotation
