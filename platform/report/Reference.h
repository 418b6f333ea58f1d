#pragma once
// The device that rich text is laid out on: 720 dots per inch, so that its
// pixels are report units.
class QPaintDevice;

namespace zenka::report {

QPaintDevice *referenceDevice();

} // namespace zenka::report
