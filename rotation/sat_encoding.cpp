// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The clause side of the rotation solver.
#include "rotation/sat_encoding.hpp"

#include <algorithm>
#include <cadical.hpp>
#include <cstdlib>

namespace quorvel::rotation {

struct SatEncoding::Deadline : CaDiCaL::Terminator {
  std::chrono::steady_clock::time_point at;
  bool terminate() override { return std::chrono::steady_clock::now() >= at; }
};

SatEncoding::SatEncoding()
    : m_solver(std::make_unique<CaDiCaL::Solver>()), m_deadline(std::make_unique<Deadline>()) {
  // The library's messages would go to standard output, where a report may be going.
  m_solver->set("quiet", 1);
  m_solver->connect_terminator(m_deadline.get());
}

SatEncoding::~SatEncoding() {
  m_solver->disconnect_terminator();
}

void SatEncoding::Seed(int seed) {
  m_solver->set("seed", seed);
}

void SatEncoding::Clause(std::initializer_list<int> lits) {
  for (int lit : lits) Add(lit);
  Add(0);
}

void SatEncoding::Clause(const std::vector<int>& lits) {
  for (int lit : lits) Add(lit);
  Add(0);
}

void SatEncoding::Add(int lit) {
  if (m_flushed)
    m_solver->add(lit == 0 ? 0 : Map(lit));
  else
    m_pending.push_back(lit);
}

// Variables 1..m_primary become m_total - m_primary + 1..m_total and the rest up to m_total
// move down before them; those made after the first Solve keep their numbers.
int SatEncoding::Map(int lit) const {
  const int v = std::abs(lit);
  const int m = v <= m_primary ? m_total - m_primary + v : v <= m_total ? v - m_primary : v;
  return lit < 0 ? -m : m;
}

void SatEncoding::DecideFirst() {
  m_primary = m_vars;
}

void SatEncoding::Flush() {
  if (m_flushed) return;
  m_total = m_vars;
  m_flushed = true;
  for (int lit : m_pending) m_solver->add(lit == 0 ? 0 : Map(lit));
  m_pending.clear();
  m_pending.shrink_to_fit();
}

std::vector<int> SatEncoding::Counter(const std::vector<int>& lits, int limit) {
  return Totalizer(lits, 0, lits.size(), limit);
}

// A tree of unary sums: each node's outputs are the sum of its two halves', capped at
// `limit` + 1, tied to them both ways.
std::vector<int> SatEncoding::Totalizer(const std::vector<int>& lits, std::size_t from,
                                        std::size_t to, int limit) {
  if (to - from == 1) return {lits[from]};
  if (to == from) return {};
  const std::size_t mid = from + (to - from) / 2;
  const std::vector<int> a = Totalizer(lits, from, mid, limit), b = Totalizer(lits, mid, to, limit);
  const std::size_t m = std::min(a.size() + b.size(), std::size_t(limit) + 1);
  std::vector<int> r(m);
  for (int& v : r) v = NewVar();
  // a[i - 1]: at least i of the first half; i = 0 is always true.
  for (std::size_t i = 0; i <= a.size(); ++i)
    for (std::size_t j = 0; j <= b.size(); ++j) {
      const std::size_t t = i + j;
      if (t >= 1 && t <= m) {  // at least i and at least j: at least i + j
        std::vector<int> up;
        if (i > 0) up.push_back(-a[i - 1]);
        if (j > 0) up.push_back(-b[j - 1]);
        up.push_back(r[t - 1]);
        Clause(up);
      }
      if (i + j + 1 <= m) {  // fewer than i + 1 and fewer than j + 1: fewer than i + j + 1
        std::vector<int> down;
        if (i < a.size()) down.push_back(a[i]);
        if (j < b.size()) down.push_back(b[j]);
        down.push_back(-r[i + j]);
        Clause(down);
      }
    }
  return r;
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
  Flush();
  for (int a : assumptions) m_solver->assume(Map(a));
  return m_solver->solve();
}

bool SatEncoding::Value(int lit) {
  return m_solver->val(Map(lit)) > 0;
}

}  // namespace quorvel::rotation
