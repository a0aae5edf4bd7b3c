// The samples of an uncertainty analysis as a CSV text (--uncertainty-samples FILE.csv), so that
// anyone can take a sample's inputs and work its dose out again.
#pragma once

#include <span>
#include <string>

#include "analysis/sampler.hpp"
#include "core/fd.hpp"

/// A header line with each column's input name and dose_mrem_per_year, then one line per sample
/// with its input values and its dose, each as the shortest decimal that reads back as the same
/// 32-bit value; lines end with a line feed.
void writeSamplesCsv(const SampleMatrix& samples, std::span<const float> doses, TextSink& out);

/// The same text whole, for tests and small analyses.
std::string samplesCsvText(const SampleMatrix& samples, std::span<const float> doses);
