// AntennaFactory: an exported class with no data and no behaviour, kept for
// the host's binary compatibility. Its one exported member is its copy
// assignment, which returns the object assigned to. Nothing in the component
// uses it.
#ifndef ANTFAC_SHELL_ANTENNAFACTORY_H
#define ANTFAC_SHELL_ANTENNAFACTORY_H

class AntennaFactory {
 public:
  __attribute__((visibility("default"))) AntennaFactory& operator=(const AntennaFactory& other);
};

#endif  // ANTFAC_SHELL_ANTENNAFACTORY_H
