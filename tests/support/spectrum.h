#pragma once

#include <filesystem>
#include <vector>

namespace kk {

/// What a recording holds, frequency by frequency: for telling whether an instrument plays in tune.
///
///   BeginRecording(file);  Down(1, "Octave_3/A");  Wait(1s);  EndRecording();
///   EXPECT_NEAR(Cents(Spectrum(file).Peak(220 * 0.96, 220 * 1.04).hz, 220), 0, 3);
class Spectrum {
 public:
  struct Partial {
    double hz = 0;
    /// Relative to the loudest partial of the whole recording.
    double level = 0;
  };

  /// Of a 16-bit stereo WAV file as the play test records it, from `skip` seconds in (past the strike) for
  /// at most `length` seconds.
  explicit Spectrum(const std::filesystem::path& wav, double skip = 0.03, double length = 1.2);

  /// The loudest partial between the two frequencies, placed finer than the analysis' own steps.
  Partial Peak(double lowHz, double highHz) const;
  /// The loudest partial within so many cents of a note.
  Partial Near(double hz, double cents = 60) const;
  /// The root mean square of the samples analysed.
  double rms() const { return rms_; }

 private:
  std::vector<double> magnitudes_;
  double binHz_ = 0;
  double loudest_ = 0;
  double rms_ = 0;
};

/// How far `hz` lies above `reference`, in hundredths of a semitone.
double Cents(double hz, double reference);
/// The frequency of a note in equal temperament around A4 = 440 Hz, by its name: "C#3", "Bb4".
double NoteHz(std::string_view note);

}  // namespace kk
