// The passage calculation's windows library; each window has its own files beside this one.
