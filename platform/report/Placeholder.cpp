// The report layer's sources live in this folder.
namespace zenka::report {
}
