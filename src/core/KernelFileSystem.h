#pragma once
// Whether the open folder fd lies on a file system that exposes the kernel
// (proc, sys, devpts, cgroup, ...) rather than files; walkers skip those. A
// folder whose file system cannot be asked counts as one.
bool IsKernelFileSystem(int fd);
